import { SignUpScreen } from '../../accounts/SignUpScreen';

export default SignUpScreen;
